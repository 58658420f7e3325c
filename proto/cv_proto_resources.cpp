// The schema files live in this library's embedded resources under ":/proto/".
namespace cv {
int protoResourcesAnchor()
{
    return 1;
}
} // namespace cv
